/*
 * Gives the ad listeners their error and end-state codes, and turns each code into text through a
 * table indexed by its value. The ToString overloads pick the table for their enum and share one
 * bounds-checked lookup. Tables and enums are matched by position alone, so an enumerator that is
 * added or moved needs the same change in its table.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kits::ads::vantor {

enum class InitializationError : int32_t {
  Unknown,
  InternalError,
  InvalidArgument,
  AdBlockerDetected
};
enum class LoadError : int32_t {
  Unknown,
  InitializeFailed,
  Internal,
  InvalidArgument,
  NoFill,
  Timeout
};
enum class ShowError : int32_t {
  Unknown,
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError,
};
// How a shown placement ended.
enum class ShowCompletionState : int32_t { Skipped = 0, Completed = 1, Undetermined = 2 };

// Member names, indexed by value; the settings file uses the same names.
inline constexpr std::array<std::string_view, 4> kInitializationErrorNames{
    "Unknown", "InternalError", "InvalidArgument", "AdBlockerDetected"};
inline constexpr std::array<std::string_view, 6> kLoadErrorNames{
    "Unknown", "InitializeFailed", "Internal", "InvalidArgument", "NoFill", "Timeout"};
inline constexpr std::array<std::string_view, 8> kShowErrorNames{
    "Unknown",         "NotInitialized", "NotReady",       "VideoPlayerError",
    "InvalidArgument", "NoConnection",   "AlreadyShowing", "InternalError"};
inline constexpr std::array<std::string_view, 3> kShowCompletionStateNames{"Skipped", "Completed",
                                                                           "Undetermined"};

namespace detail {
template <class E, size_t N>
std::string_view NameOf(E value, const std::array<std::string_view, N>& names) {
  // A negative value wraps to a huge size_t, so the one upper bound below rejects it too: for a
  // ShowError, -1 and 8 both come out as "Unknown".
  const auto index = static_cast<size_t>(value);
  return index < N ? names[index] : std::string_view("Unknown");
}
}  // namespace detail

inline std::string_view ToString(InitializationError e) {
  return detail::NameOf(e, kInitializationErrorNames);
}
inline std::string_view ToString(LoadError e) {
  return detail::NameOf(e, kLoadErrorNames);
}
inline std::string_view ToString(ShowError e) {
  return detail::NameOf(e, kShowErrorNames);
}
// This enum has no Unknown member, so for a value outside 0 to 2 the fallback text names no
// enumerator.
inline std::string_view ToString(ShowCompletionState e) {
  return detail::NameOf(e, kShowCompletionStateNames);
}

}  // namespace kits::ads::vantor
