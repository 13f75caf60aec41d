#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace kits::ads {

// Error codes of the first network.
struct AdErrorCode {
  static constexpr int32_t InternalError = 0;
  static constexpr int32_t InvalidRequest = 1;
  static constexpr int32_t NetworkError = 2;
  static constexpr int32_t NoFill = 3;
  static constexpr int32_t AdNotReady = 4;
  static constexpr int32_t AdAlreadyUsed = 5;
};

// Why a load or a show failed.
struct AdError {
  int32_t code = AdErrorCode::InternalError;
  std::string message;

  std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// Every load is made with a request; the simulated network reads nothing from it.
struct AdRequest {};

// What a rewarded ad grants.
struct Reward {
  std::string type;
  double amount = 0;
};

// The revenue of one impression (the paid event).
struct AdValue {
  enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
  Precision precision = Precision::Unknown;
  int64_t valueMicros = 0;
  std::string currencyCode;
};

enum class AdapterState : int32_t { NotReady = 0, Ready = 1 };

struct AdapterStatus {
  AdapterState initializationState = AdapterState::NotReady;
  std::string description;
  int32_t latency = 0;  // milliseconds
};

// Handed to the initialisation callback: the state of each mediation adapter by class name.
class InitializationStatus {
 public:
  explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
      : adapters_(std::move(adapters)) {}
  const std::map<std::string, AdapterStatus>& AdapterStatusMap() const { return adapters_; }

 private:
  std::map<std::string, AdapterStatus> adapters_;
};

}  // namespace kits::ads
