/*
 * Keeps the last 200 lines and a walk position, at_, that runs from 0 to lines_.size(); Add puts
 * it back at the end.
 */
#include "render/inspector/command_history.h"

namespace render {

namespace {
constexpr size_t kKept = 200;
}

void CommandHistory::Add(const std::string& line) {
  if (!line.empty() && (lines_.empty() || lines_.back() != line)) lines_.push_back(line);
  if (lines_.size() > kKept) lines_.erase(lines_.begin());
  at_ = lines_.size();
  typed_.clear();
}

std::string CommandHistory::Older(const std::string& typing) {
  if (lines_.empty()) return typing;
  // The walk starts here, so the unfinished line is saved for Newer to give back.
  if (at_ == lines_.size()) typed_ = typing;
  if (at_ > 0) --at_;
  return lines_[at_];
}

std::string CommandHistory::Newer(const std::string& typing) {
  if (at_ >= lines_.size()) return typing;
  ++at_;
  return at_ == lines_.size() ? typed_ : lines_[at_];
}

}  // namespace render
