#include "text/json_reading.h"

#include <set>
#include <vector>

namespace vaporin::text {
namespace {

using Json = nlohmann::json;

// One open object or array of the parse: the keys an object has named and
// the one whose value is being read; the elements an array has ended.
struct Open {
  bool array = false;
  std::set<std::string> keys;
  std::string key;
  std::size_t elements = 0;
};

std::string PlaceOf(const std::vector<Open>& open) {
  // Every open container but the innermost names the step to the next.
  std::string place;
  for (std::size_t k = 0; k + 1 < open.size(); ++k) {
    if (open[k].array) {
      place += "[" + std::to_string(open[k].elements) + "]";
    } else {
      if (!place.empty()) place += '.';
      place += open[k].key;
    }
  }
  return place;
}

}  // namespace

JsonKeyTwice::JsonKeyTwice(std::string key, std::string place)
    : std::runtime_error("the key \"" + key + "\" is given twice" +
                         (place.empty() ? std::string() : " in " + place)),
      key_(std::move(key)),
      place_(std::move(place)) {}

Json ParseJsonKeysOnce(std::string_view json) {
  std::vector<Open> open;
  const auto ended = [&open] {
    if (!open.empty() && open.back().array) ++open.back().elements;
  };
  const Json::parser_callback_t check = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        open.push_back({});
        break;
      case Json::parse_event_t::array_start:
        open.push_back({});
        open.back().array = true;
        break;
      case Json::parse_event_t::key: {
        Open& object = open.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) throw JsonKeyTwice(object.key, PlaceOf(open));
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        open.pop_back();
        ended();
        break;
      case Json::parse_event_t::value:
        ended();
        break;
    }
    return true;
  };
  return Json::parse(json.begin(), json.end(), check);
}

}  // namespace vaporin::text
