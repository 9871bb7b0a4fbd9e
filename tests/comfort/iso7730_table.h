// The validation table of ISO 7730:2005, for the library's test and the
// command line's.
#pragma once

namespace vaporin::comfort::testing_support {

// The validation table of ISO 7730:2005 (Annex D): the standard prints PMV
// to two decimals and PPD in whole percent. Its printed digits are not all
// those of its own equations: solved to convergence they differ from it by
// up to 0.009 (0.44 is 0.433, -0.16 is -0.169), so PMV is held to one unit
// of the last digit. The row 23.5/23.5 degC, 0.1 m/s, 40 %, 1.2 met, 1.0 clo
// is printed 0.50 and 10 %; its equations give 0.36 and 7.7 %, as every
// independent evaluation does, and it is held to those.
struct IsoCase {
  double ta, tr, var, rh, met, clo;
  double pmv;
  double ppd;
};
constexpr IsoCase kIsoTable[] = {
    {22.0, 22.0, 0.10, 60, 1.2, 0.5, -0.75, 17}, {27.0, 27.0, 0.10, 60, 1.2, 0.5, 0.77, 17},
    {27.0, 27.0, 0.30, 60, 1.2, 0.5, 0.44, 9},   {23.5, 25.5, 0.10, 60, 1.2, 0.5, -0.01, 5},
    {23.5, 25.5, 0.30, 60, 1.2, 0.5, -0.55, 11}, {19.0, 19.0, 0.10, 40, 1.2, 1.0, -0.60, 13},
    {23.5, 23.5, 0.10, 40, 1.2, 1.0, 0.36, 8},  {23.5, 23.5, 0.30, 40, 1.2, 1.0, 0.12, 5},
    {23.0, 21.0, 0.10, 40, 1.2, 1.0, 0.05, 5},   {23.0, 21.0, 0.30, 40, 1.2, 1.0, -0.16, 6},
    {22.0, 22.0, 0.10, 60, 1.6, 0.5, 0.05, 5},   {27.0, 27.0, 0.10, 60, 1.6, 0.5, 1.17, 34},
    {27.0, 27.0, 0.30, 60, 1.6, 0.5, 0.95, 24},
};

}  // namespace vaporin::comfort::testing_support
