// A chain of air-handling steps applied to every row of a CSV file: each
// row's two input columns are the entering air, and the row gets the leaving
// state, the loads and a status. Parallel on all cores in bounded memory,
// written in input order; the same bytes for every thread count.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/table_batch.h"
#include "cli/byte_stream.h"
#include "cli/value_text.h"
#include "process/chain.h"
#include "rows/table_reader.h"
#include "rows/time_column.h"

namespace vaporin::cli {

struct ProcessBatchSettings {
  std::string sourceName = "-";
  char delimiter = 0;        // input; 0 detects
  char outputDelimiter = 0;  // 0: the input's
  bool jsonLines = false;    // one JSON object a row instead of CSV
  // In and out; cells of a column whose header names no unit are in it.
  text::UnitSystem units = text::UnitSystem::kConventional;
  Digits digits = Digits::kDisplay;
  std::string separator = ".";
  bool separatorNamed = false;  // as in BatchSettings
  unsigned threads = 0;  // 0: every core
  std::size_t chunkRows = 64;
  rows::DateOrder dateOrder = rows::DateOrder::kUnset;  // of the time column; kUnset: detected
  rows::TableFormat format = rows::TableFormat::kDetect;  // a CSV table or a weather file
  // The chain's pressure is the user's (--pressure, --altitude): it stands in
  // for a column of pressures, which is then not read.
  bool pressureGiven = false;
};

struct ProcessBatchCounts : TimedBatchCounts {
  // Per step, over the rows that went through: energy [kWh], each row
  // standing for HoursPerRow() hours, and the rows in which it condenses.
  std::vector<double> energy;
  std::vector<double> sensibleEnergy;
  std::vector<double> latentEnergy;
  std::vector<std::uint64_t> condensingRows;
  std::uint64_t anyCondensingRows = 0;  // rows in which some step condenses
};

// Throws BatchUsageError before anything is written, and StreamError.
ProcessBatchCounts RunProcessBatch(ByteSource& in, ByteSink& out,
                                   const ProcessBatchSettings& settings,
                                   const process::PreparedChain& chain,
                                   const MoistAirState& initialized, std::stop_token stop);

// The summary of a run on one line: the hours and the interval they were
// counted in, energy per step and the hours of condensation. Why a column
// named as times was not read is apart, in `counts.rows.timeNotice`.
// The energies are in kWh, or in kBtu (thousands of IT Btu) with IP `units`.
std::string ProcessBatchSummary(const ProcessBatchCounts& counts,
                                const process::PreparedChain& chain,
                                text::UnitSystem units = text::UnitSystem::kConventional);

}  // namespace vaporin::cli
