// A weather file of two days made for the tests: a station 600 m up, each
// hour at its own station pressure, with a few values at their missing
// marks.
#pragma once

#include <string>

namespace vaporin::rows::testing_support {

// Hour h of day d (1 or 2) holds DB = 10 + h/2 degC, DP = 5 degC, RH = 60 %
// and P = 94000 + 10 h Pa, except: day 1 hour 3 has no RH (its DP is
// entered), day 1 hour 4 neither RH nor DP, day 2 hour 5 no pressure (the
// elevation's is taken), day 2 hour 6 no DB. Wind speed is h/10 m/s.
inline std::string TwoDayWeatherFile() {
  std::string file =
      "LOCATION,Testville,Region,XYZ,made for a test,999999,35.00,139.00,9.0,600.0\n"
      "DESIGN CONDITIONS,0\n"
      "TYPICAL/EXTREME PERIODS,0\n"
      "GROUND TEMPERATURES,0\n"
      "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
      "COMMENTS 1,made for a test\n"
      "COMMENTS 2,\n"
      "DATA PERIODS,1,1,Data,Sunday,1/1,1/2\n";
  for (int d = 1; d <= 2; ++d) {
    for (int h = 1; h <= 24; ++h) {
      std::string db = std::to_string(10 + h / 2) + (h % 2 ? ".5" : ".0");
      std::string dp = "5.0", rh = "60", p = std::to_string(94000 + 10 * h);
      if (d == 1 && h == 3) rh = "999";
      if (d == 1 && h == 4) rh = "999", dp = "99.9";
      if (d == 2 && h == 5) p = "999999";
      if (d == 2 && h == 6) db = "99.9";
      file += "2023,1," + std::to_string(d) + "," + std::to_string(h) + ",60,A7A7," + db + "," +
              dp + "," + rh + "," + p + ",0,0,0,0,0,0,0,0,0,0,0," + std::to_string(h / 10) + "." +
              std::to_string(h % 10) + ",0,0,0,0,9,999999999,0,0,0,0,0,0,0\n";
    }
  }
  return file;
}

}  // namespace vaporin::rows::testing_support
