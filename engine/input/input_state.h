#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  // Movement since the frame before; zero unless the phase is Moved.
  Vector2 deltaPosition;
};

// What the player is doing with keys, named axes and touches, as the frame sees it. Whatever
// feeds it (the desktop front end, the touch-controls kit, the console) reports changes between
// frames or during one; behaviours read it during frames.
//
// A key held reads as held at once. "Pressed this frame" and "released this frame" belong to the
// first frame that starts after the change and last that frame only, so a press and a release
// between two frames are both seen. Touches work the same way: a touch reported as begun or moved
// keeps that phase for the next frame and reads Stationary after it; an ended or canceled touch is
// seen for one frame and then removed. Axes hold whatever value they were last given.
//
// Keys are named as SDL names them, less the spaces: "A", "7", "Space", "Left" (the arrow),
// "LeftShift", "LeftCtrl", "Return".
class InputState final : public EngineSystem {
 public:
  void SetKey(std::string_view key, bool down);
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;

  // 0 for an axis never set.
  float GetAxis(std::string_view axis) const;
  void SetAxis(std::string_view axis, float value);

  // A finger that is down already moves; one that is not begins.
  void BeginTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  // Unknown fingers are ignored.
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // In the order the fingers went down. Throws std::out_of_range for a bad index.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // Forgets every key, axis and touch.
  void Reset();

  // The start of a frame: makes this frame's presses, releases and touch phases current.
  void EarlyUpdate() override;

 private:
  Touch* FindTouch(int fingerId);
  void Finish(int fingerId, TouchPhase phase);

  std::set<std::string, std::less<>> held_;
  std::set<std::string, std::less<>> pressedPending_, releasedPending_;
  std::set<std::string, std::less<>> pressed_, released_;
  std::map<std::string, float, std::less<>> axes_;
  std::vector<Touch> touches_;
  std::set<int> freshFingers_;  // fingers changed since the last frame started
};

}  // namespace engine
