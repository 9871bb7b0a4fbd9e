// Creation, closing and OFF: the window's part in start-up and shutdown.
#include "ui/calculation_runner.h"
#include "ui/main_window.h"

namespace vaporin::ui {

void TForm1::FormCreate(QObject* /*Sender*/) {
  seams_.shell.RestoreSettings(*this);
  SIClick(this);
  // The record at the pressure in force (760 mmHg unless the settings name
  // another).
  SetPressure(Pressure());
}

// Every close of the window ends the program the way OFF does.
void TForm1::FormClose(QObject* /*Sender*/) { OFFClick(this); }

// A running calculation is cancelled and its worker waited for first, and
// the solver's threads are stopped: no thread outlives the end.
void TForm1::OFFClick(QObject* /*Sender*/) {
  StopCalculating();
  seams_.shell.SaveSettings(*this);
  seams_.shell.EndProcess(1);
}

}  // namespace vaporin::ui
