#include "chart/chart_data.h"

namespace vaporin::chart {

bool DataFilter::Passes(const DataPoint& p) const {
  if (!Active()) return true;
  if (p.month < 1 || p.month > 12 || p.hour < 0 || p.hour > 23) return false;
  if ((months & (1u << (p.month - 1))) == 0) return false;
  return hourFrom <= hourTo ? p.hour >= hourFrom && p.hour <= hourTo
                            : p.hour >= hourFrom || p.hour <= hourTo;
}

}  // namespace vaporin::chart
