// The Python binding: one state, and rows of NumPy buffers solved with the
// interpreter's lock released. Argument checks, broadcasting and the
// exceptions the user sees are in the Python package around it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/solve_control.h"
#include "engine/solver_threads.h"
#include "engine/state_solver.h"
#include "python/src/array_solve.h"
#include "rows/row_solver.h"
#include "text/verdict_text.h"
#include "text/version.h"

namespace py = pybind11;
using vaporin::python::ArrayRows;
using vaporin::python::StatusWords;

namespace {

using Buffer = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The caller's thread waits here, the lock released, looking at Python's
// signals this often: a Ctrl+C reaches the rows' stop token within it.
constexpr auto kSignalPoll = std::chrono::milliseconds(20);
// And calls the progress callback this often.
constexpr auto kProgressEvery = std::chrono::milliseconds(100);

// Solves the rows on a worker thread while the calling thread watches for
// signals and reports progress. Returns (results of shape (6, n), status
// indices, status words).
py::tuple SolveArrays(int quantityA, const Buffer& a, int quantityB, const Buffer& b, bool si,
                      unsigned threads, std::string nameA, std::string nameB,
                      const py::object& progress) {
  if (a.ndim() != 1 || b.ndim() != 1 || a.shape(0) != b.shape(0)) {
    throw py::value_error("the two inputs must be one-dimensional and of one length");
  }
  const auto count = static_cast<std::size_t>(a.shape(0));
  py::array_t<double> results({std::size_t{6}, count});
  py::array_t<std::uint32_t> statuses(count);
  ArrayRows rows;
  rows.quantities[0] = quantityA;
  rows.quantities[1] = quantityB;
  rows.inputs[0] = a.data();
  rows.inputs[1] = b.data();
  rows.names[0] = std::move(nameA);
  rows.names[1] = std::move(nameB);
  rows.count = count;
  rows.si = si;
  rows.threads = threads;
  for (std::size_t q = 0; q < 6; ++q) rows.results[q] = results.mutable_data() + q * count;
  rows.statuses = statuses.mutable_data();

  StatusWords words;
  std::stop_source stop;
  std::atomic<std::size_t> done{0};
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  std::exception_ptr failure;
  bool cancelled = false;
  // A KeyboardInterrupt, or what the progress callback raised.
  std::unique_ptr<py::error_already_set> raised;

  {
    py::gil_scoped_release unlocked;
    std::thread worker([&] {
      try {
        vaporin::python::SolveArrayRows(rows, words, stop.get_token(), done);
      } catch (const vaporin::SolveCancelled&) {
        cancelled = true;
      } catch (...) {
        failure = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      finished = true;
      ended.notify_all();
    });
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
      {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, kSignalPoll, [&] { return finished; })) break;
      }
      if (raised) continue;  // stopping: wait for the rows to see it
      py::gil_scoped_acquire locked;
      try {
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        const auto now = std::chrono::steady_clock::now();
        if (!progress.is_none() && now - lastProgress >= kProgressEvery) {
          lastProgress = now;
          progress(done.load(std::memory_order_relaxed), count);
        }
      } catch (py::error_already_set& e) {
        raised = std::make_unique<py::error_already_set>(std::move(e));
        stop.request_stop();
      }
    }
    worker.join();
  }
  if (raised) {
    raised->restore();
    throw py::error_already_set();
  }
  if (failure) std::rethrow_exception(failure);
  if (cancelled) throw py::value_error("the solve was stopped");
  if (!progress.is_none()) progress(count, count);

  py::list wordList;
  for (const std::string& word : words.Words()) wordList.append(py::str(word));
  return py::make_tuple(results, statuses, wordList);
}

}  // namespace

PYBIND11_MODULE(_vaporin, m) {
  m.doc() = "The moist-air engine; use the package vaporin.";
  m.attr("__version__") = vaporin::text::kVersion;
  m.attr("REFUSAL_TEXT") = py::str(std::string(vaporin::text::RefusalText()));
  // The words of the rows that have results, every status before the error.
  py::list solved;
  for (int k = 0; k < static_cast<int>(vaporin::rows::RowStatus::kError); ++k) {
    vaporin::rows::RowResult result;
    result.status = static_cast<vaporin::rows::RowStatus>(k);
    solved.append(py::str(std::string(vaporin::rows::StatusOf(result))));
  }
  m.attr("STATUS_WORDS") = py::tuple(solved);
  m.def("solve_arrays", &SolveArrays, py::arg("quantity_a"), py::arg("a"), py::arg("quantity_b"),
        py::arg("b"), py::arg("si"), py::arg("threads"), py::arg("name_a"), py::arg("name_b"),
        py::arg("progress"));
  m.def(
      "stop_threads", [] { vaporin::StopSolverThreads(); }, py::call_guard<py::gil_scoped_release>());
}
