/*
 * Turns a JSON text into the settings of two simulated ad networks and refuses whatever it does
 * not recognise. Load checks a file's kind and size and passes its text to Parse, which walks the
 * document from the root through one function per section. Each of those starts from default
 * values and overwrites just the keys that are present. A Reader travels along with the position
 * in the document, so that an error can say where it arose. Errors are thrown, so a caller never
 * receives half-read settings.
 */
#include "kits/ads/ad_network_settings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <span>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/scenefile/json_text.h"
#include "kits/ads/vantor/vantor_types.h"

namespace kits::ads {
namespace {

using json = engine::Json;

// Selects what differs between the networks when a unit is read: the default errors, the way an
// error code is written, and the show outcomes allowed.
enum class Network { Mobile, Vantor };

// Reads one value of the file; errors name the source and the path to the value.
class Reader {
 public:
  // The source name is kept by reference and must outlive the Reader and those made from it by At;
  // the path is the Reader's own copy.
  Reader(const std::string& source, std::string path) : source_(source), path_(std::move(path)) {}

  // Extends the path by one key. The root's path is empty, so its children get no leading dot:
  // "mobileAds", then "mobileAds.adapters", and with the index form below "mobileAds.adapters[0]".
  Reader At(std::string_view key) const {
    return Reader(source_, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
  }
  Reader At(size_t index) const {
    return Reader(source_, path_ + "[" + std::to_string(index) + "]");
  }

  // A full message reads like "ad settings: mobileAds.adapters[0].latency: expected an integer";
  // at the root the path part is left out. It never returns, which is why Choice can end in a call
  // to it without a return value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(source_ + ": " + (path_.empty() ? "" : path_ + ": ") + what);
  }

  // An object whose keys are all among `allowed` (keys starting with "//" are notes).
  void ExpectObject(const json& value, std::initializer_list<std::string_view> allowed) const {
    if (!value.is_object()) Fail("expected an object");
    for (const auto& [key, ignored] : value.items()) {
      if (key.starts_with("//")) continue;
      // A misspelt key is an error at its own path; otherwise the setting would quietly keep its
      // default.
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        At(key).Fail("unknown key");
    }
  }

  double Seconds(const json& value) const {
    // Zero is allowed and means no delay. The type is tested first, so get is not tried on a value
    // that is no number.
    if (!value.is_number() || value.get<double>() < 0) Fail("expected seconds (a number >= 0)");
    return value.get<double>();
  }
  double Number(const json& value) const {
    if (!value.is_number()) Fail("expected a number");
    return value.get<double>();
  }
  int64_t Integer(const json& value) const {
    // A fraction such as 2.5 is refused rather than rounded.
    if (!value.is_number_integer()) Fail("expected an integer");
    return value.get<int64_t>();
  }
  std::string String(const json& value) const {
    if (!value.is_string()) Fail("expected a string");
    return value.get<std::string>();
  }
  bool Bool(const json& value) const {
    if (!value.is_boolean()) Fail("expected true or false");
    return value.get<bool>();
  }

  // Looks a name up in a table and returns the value paired with it. The match is exact, including
  // case. A value that is no string, or a name not in the table, ends in an error that lists the
  // names in table order, such as "expected one of loaded, no-inventory, error".
  template <class E, size_t N>
  E Choice(const json& value, const std::array<std::pair<std::string_view, E>, N>& choices) const {
    if (value.is_string())
      for (const auto& [name, member] : choices)
        if (value.get<std::string>() == name) return member;
    std::string expected;
    for (const auto& [name, member] : choices)
      expected += (expected.empty() ? "" : ", ") + std::string(name);
    Fail("expected one of " + expected);
  }

  // One choice, or a list of them (a script).
  template <class E, size_t N>
  std::vector<E> Script(const json& value,
                        const std::array<std::pair<std::string_view, E>, N>& choices) const {
    // A single name becomes a script of one entry, and its errors carry no index.
    if (!value.is_array()) return {Choice(value, choices)};
    // The last entry of a script repeats, so an empty one would leave nothing to repeat.
    if (value.empty()) Fail("expected at least one entry");
    std::vector<E> script;
    for (size_t i = 0; i < value.size(); ++i)
      script.push_back(At(i).Choice(value[i], choices));
    return script;
  }

 private:
  const std::string& source_;
  std::string path_;
};

constexpr std::array<std::pair<std::string_view, Fill>, 3> kFills{
    {{"loaded", Fill::Loaded}, {"no-inventory", Fill::NoInventory}, {"error", Fill::Error}}};
// There is no "undetermined" here, so that outcome is refused for a unit of the first network and
// accepted for one of the second.
constexpr std::array<std::pair<std::string_view, ShowOutcome>, 3> kMobileShows{
    {{"completed", ShowOutcome::Completed},
     {"skipped", ShowOutcome::Skipped},
     {"failed", ShowOutcome::Failed}}};
constexpr std::array<std::pair<std::string_view, ShowOutcome>, 4> kVantorShows{
    {{"completed", ShowOutcome::Completed},
     {"skipped", ShowOutcome::Skipped},
     {"failed", ShowOutcome::Failed},
     {"undetermined", ShowOutcome::Undetermined}}};
constexpr std::array<std::pair<std::string_view, AdapterState>, 2> kAdapterStates{
    {{"ready", AdapterState::Ready}, {"not-ready", AdapterState::NotReady}}};
constexpr std::array<std::pair<std::string_view, AdValue::Precision>, 4> kPrecisions{
    {{"unknown", AdValue::Precision::Unknown},
     {"estimated", AdValue::Precision::Estimated},
     {"publisher-provided", AdValue::Precision::PublisherProvided},
     {"precise", AdValue::Precision::Precise}}};

// The code of an error: a number on the first network, a member name of the error's
// enumeration (`names`) on the second.
using Names = std::span<const std::string_view>;

// The error passed in holds the defaults: a key that is absent leaves its part as it was, so
// giving just a message keeps the default code. An empty list of names means that codes are
// written as numbers.
ErrorSetting ReadError(const Reader& at, const json& value, ErrorSetting error, Names names) {
  at.ExpectObject(value, {"code", "message"});
  if (value.contains("code")) {
    const Reader code = at.At("code");
    if (names.empty()) {
      error.code = static_cast<int32_t>(code.Integer(value["code"]));
    } else {
      const std::string name = code.String(value["code"]);
      const auto found = std::find(names.begin(), names.end(), name);
      if (found == names.end()) code.Fail("unknown error \"" + name + "\"");
      // The position in the list becomes the code, so the third name gives 2. The list must
      // therefore follow the enumeration's order, counting from 0.
      error.code = static_cast<int32_t>(found - names.begin());
    }
  }
  if (value.contains("message")) error.message = at.At("message").String(value["message"]);
  return error;
}

AdUnitSettings ReadAdUnit(const Reader& at, const json& value, Network network) {
  at.ExpectObject(value, {"fill", "loadDelay", "error", "show", "showSeconds", "showError",
                          "reward", "paid", "click"});
  AdUnitSettings unit;
  const bool vantor = network == Network::Vantor;
  // Both default errors are set before any key is read, because ReadError below starts from them.
  unit.error =
      vantor ? ErrorSetting{static_cast<int32_t>(vantor::LoadError::Internal), "Internal error"}
             : ErrorSetting{AdErrorCode::InternalError, "Internal error."};
  unit.showError = vantor ? ErrorSetting{static_cast<int32_t>(vantor::ShowError::InternalError),
                                         "The placement could not be shown"}
                          : ErrorSetting{AdErrorCode::InternalError, "The ad could not be shown."};
  if (value.contains("fill")) unit.fill = at.At("fill").Script(value["fill"], kFills);
  if (value.contains("loadDelay")) unit.loadDelay = at.At("loadDelay").Seconds(value["loadDelay"]);
  // An empty Names makes ReadError expect a number as the code.
  if (value.contains("error"))
    unit.error = ReadError(at.At("error"), value["error"], unit.error,
                           vantor ? Names(vantor::kLoadErrorNames) : Names());
  // The two tables have different sizes and so different types, which is why the choice is between
  // two calls and not between two tables.
  if (value.contains("show"))
    unit.show = vantor ? at.At("show").Script(value["show"], kVantorShows)
                       : at.At("show").Script(value["show"], kMobileShows);
  if (value.contains("showSeconds"))
    unit.showSeconds = at.At("showSeconds").Seconds(value["showSeconds"]);
  if (value.contains("showError"))
    unit.showError = ReadError(at.At("showError"), value["showError"], unit.showError,
                               vantor ? Names(vantor::kShowErrorNames) : Names());
  if (value.contains("reward")) {
    const Reader r = at.At("reward");
    const json& reward = value["reward"];
    r.ExpectObject(reward, {"type", "amount"});
    // Type and amount are independent: {"amount": 5} grants 5 of the default type "reward".
    if (reward.contains("type")) unit.reward.type = r.At("type").String(reward["type"]);
    if (reward.contains("amount")) unit.reward.amount = r.At("amount").Number(reward["amount"]);
  }
  if (value.contains("paid")) {
    const Reader p = at.At("paid");
    const json& paid = value["paid"];
    p.ExpectObject(paid, {"valueMicros", "currencyCode", "precision"});
    PaidSetting setting;
    if (paid.contains("valueMicros"))
      setting.valueMicros = p.At("valueMicros").Integer(paid["valueMicros"]);
    if (paid.contains("currencyCode"))
      setting.currencyCode = p.At("currencyCode").String(paid["currencyCode"]);
    if (paid.contains("precision"))
      setting.precision = p.At("precision").Choice(paid["precision"], kPrecisions);
    // The presence of the key is what sets the paid event: an empty object gives one with the
    // defaults, 0 micros in USD with estimated precision, while leaving the key out gives none.
    unit.paid = setting;
  }
  if (value.contains("click")) unit.click = at.At("click").Bool(value["click"]);
  return unit;
}

std::map<std::string, AdUnitSettings> ReadAdUnits(const Reader& at, const json& value,
                                                  Network network) {
  // The keys are identifiers chosen by the file's author, so they cannot be checked against a list
  // as ExpectObject does. Keys starting with "//" are still taken as notes, so no unit can have
  // such an identifier.
  if (!value.is_object()) at.Fail("expected an object of ad unit identifiers");
  std::map<std::string, AdUnitSettings> units;
  for (const auto& [id, unit] : value.items()) {
    if (id.starts_with("//")) continue;
    // The identifier is quoted in the path, as in mobileAds.adUnits."a.b".fill, so that dots
    // inside it are not mistaken for steps of the path.
    units.emplace(id, ReadAdUnit(at.At("\"" + id + "\""), unit, network));
  }
  return units;
}

MobileAdsSettings ReadMobileAds(const Reader& at, const json& value) {
  // A delayScale is refused inside this section; it belongs at the root, where it applies to both
  // networks.
  at.ExpectObject(value, {"initializationDelay", "adapters", "adUnits", "defaultAdUnit"});
  MobileAdsSettings settings;
  if (value.contains("initializationDelay"))
    settings.initializationDelay =
        at.At("initializationDelay").Seconds(value["initializationDelay"]);
  if (value.contains("adapters")) {
    const Reader list = at.At("adapters");
    if (!value["adapters"].is_array()) list.Fail("expected a list of adapters");
    for (size_t i = 0; i < value["adapters"].size(); ++i) {
      const Reader a = list.At(i);
      const json& adapter = value["adapters"][i];
      a.ExpectObject(adapter, {"className", "state", "description", "latency"});
      // The class name is the one key an adapter cannot do without; the others fall back to the
      // defaults of AdapterSetting.
      if (!adapter.contains("className")) a.Fail("an adapter needs a className");
      AdapterSetting setting;
      setting.className = a.At("className").String(adapter["className"]);
      if (adapter.contains("state"))
        setting.state = a.At("state").Choice(adapter["state"], kAdapterStates);
      if (adapter.contains("description"))
        setting.description = a.At("description").String(adapter["description"]);
      if (adapter.contains("latency"))
        setting.latency = static_cast<int32_t>(a.At("latency").Integer(adapter["latency"]));
      settings.adapters.push_back(std::move(setting));
    }
  }
  // Listed units do not inherit from defaultAdUnit: a key missing from one falls back to the
  // built-in default.
  if (value.contains("adUnits"))
    settings.adUnits = ReadAdUnits(at.At("adUnits"), value["adUnits"], Network::Mobile);
  // Without this key the optional stays empty, which differs from an empty object: that gives a
  // default unit with built-in values.
  if (value.contains("defaultAdUnit"))
    settings.defaultAdUnit =
        ReadAdUnit(at.At("defaultAdUnit"), value["defaultAdUnit"], Network::Mobile);
  return settings;
}

VantorSettings ReadVantor(const Reader& at, const json& value) {
  at.ExpectObject(value, {"initializationDelay", "initialization", "initializationError",
                          "placements", "defaultPlacement"});
  VantorSettings settings;
  // Set first, so that an initializationError giving just a code or just a message keeps the other
  // half from here.
  settings.initializationError = {static_cast<int32_t>(vantor::InitializationError::InternalError),
                                  "Initialization failed"};
  if (value.contains("initializationDelay"))
    settings.initializationDelay =
        at.At("initializationDelay").Seconds(value["initializationDelay"]);
  if (value.contains("initialization")) {
    // The field records failure, so "completed" maps to false.
    constexpr std::array<std::pair<std::string_view, bool>, 2> kOutcomes{
        {{"completed", false}, {"failed", true}}};
    settings.initializationFails =
        at.At("initialization").Choice(value["initialization"], kOutcomes);
  }
  // Stored whether or not initialization is set to fail; giving an error does not by itself make
  // it fail.
  if (value.contains("initializationError"))
    settings.initializationError =
        ReadError(at.At("initializationError"), value["initializationError"],
                  settings.initializationError, vantor::kInitializationErrorNames);
  if (value.contains("placements"))
    settings.placements = ReadAdUnits(at.At("placements"), value["placements"], Network::Vantor);
  if (value.contains("defaultPlacement"))
    settings.defaultPlacement =
        ReadAdUnit(at.At("defaultPlacement"), value["defaultPlacement"], Network::Vantor);
  return settings;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::Parse(std::string_view text, std::string_view sourceName) {
  // The Readers refer to this string, so it has to stay alive until parsing is done.
  const std::string source(sourceName);
  const Reader root(source, "");
  json value;
  try {
    // The scene files' reader: comments allowed; a key given twice, a number too large for a
    // double and too deep a nesting refused with their line and column.
    value = engine::ParseJsonText(source, std::string(text));
  } catch (const engine::SceneFileError& error) {
    // Rethrown as the same type that Reader::Fail throws, so callers can handle bad JSON and bad
    // settings alike.
    throw std::runtime_error(error.what());
  }
  root.ExpectObject(value, {"delayScale", "mobileAds", "vantor"});
  AdNetworkSettings settings;
  if (value.contains("mobileAds"))
    settings.mobileAds = ReadMobileAds(root.At("mobileAds"), value["mobileAds"]);
  if (value.contains("vantor")) settings.vantor = ReadVantor(root.At("vantor"), value["vantor"]);
  // Has to come after both sections: each of them replaces its whole struct, which would put the
  // scale back to 1.
  if (value.contains("delayScale"))
    settings.SetDelayScale(root.At("delayScale").Seconds(value["delayScale"]));
  return settings;
}

AdNetworkSettings AdNetworkSettings::Load(const std::filesystem::path& file) {
  // Only a file of bounded size is read: a device or a pipe given for one would never end.
  std::error_code error;
  // With the error code overload a missing file yields false instead of an exception, so it gets
  // the same message as a directory or a device.
  if (!std::filesystem::is_regular_file(file, error))
    throw std::runtime_error(file.string() + ": cannot be read (not a regular file)");
  const auto size = std::filesystem::file_size(file, error);
  if (error) throw std::runtime_error(file.string() + ": cannot be read");
  // A file of exactly 1048576 bytes still passes.
  if (size > kMaxFileBytes)
    throw std::runtime_error(file.string() + ": is " + std::to_string(size) +
                             " bytes; an ad settings file holds at most " +
                             std::to_string(kMaxFileBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // If the file became shorter after its size was taken, the unread tail of zero bytes is cut off
  // here; if it grew, only the first size bytes were read.
  text.resize(static_cast<size_t>(in.gcount()));
  return Parse(text, file.string());
}

// Gives both networks the same scale, replacing any earlier one, and returns the object so that
// calls can be chained. Parse has already refused negative values by reading the scale through
// Seconds.
AdNetworkSettings& AdNetworkSettings::SetDelayScale(double scale) {
  mobileAds.delayScale = scale;
  vantor.delayScale = scale;
  return *this;
}

}  // namespace kits::ads
