// JSON view of the file records, walking the same member lists as the file encoding.
#include "persistence/record_json.h"

#include "persistence/nrbf_records.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns a record into JSON by recursion: Object lets the record's Visit feed a JsonVisitor, whose
// Value overloads convert plain values directly and return to Object for nested records.
// RecordJson starts this with whichever record the GameFile holds.
template <class T>
Json Object(const T& r);

struct JsonVisitor {
  Json& j;
  static Json Value(const bool& v) { return v; }
  static Json Value(const int& v) { return v; }
  static Json Value(const float& v) { return static_cast<double>(v); }
  // Being no template, this overload wins over the general optional one, which would look for an
  // NrbfRecord of std::string.
  static Json Value(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
  template <class T>
  static Json Value(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& e : v) a.push_back(Value(e));
    return a;
  }
  template <class T>
  static Json Value(const std::optional<T>& v) {
    return v ? Object(*v) : Json(nullptr);
  }
  template <IsNrbfRecord T>
  static Json Value(const T& v) {
    return Object(v);
  }
  template <class F>
  void operator()(std::string_view name, const F& f) {
    j[std::string(name)] = Value(f);
  }
};

template <class T>
Json Object(const T& r) {
  Json j = Json::object();
  JsonVisitor v{j};
  NrbfRecord<T>::Visit(r, v);
  return j;
}

}  // namespace

nlohmann::ordered_json RecordJson(const GameFile& _file) {
  return std::visit([](const auto& r) { return Object(r); }, _file);
}
