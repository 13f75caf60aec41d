#pragma once

#include <string>
#include <vector>

namespace render {

// The lines run in the inspector's command line, walked with the up and down arrows as a shell
// does: up goes to older lines, down back to newer ones and, past the newest, to the line being
// typed before the walk began.
class CommandHistory {
 public:
  // A line run: it becomes the newest (a repeat of the newest is kept once) and the walk ends.
  void Add(const std::string& line);
  // The line to show after an arrow press, given what the box holds now.
  std::string Older(const std::string& typing);
  std::string Newer(const std::string& typing);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  size_t at_ = 0;  // lines_.size() while not walking
  std::string typed_;
};

}  // namespace render
