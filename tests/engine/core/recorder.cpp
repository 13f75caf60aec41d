#include "recorder.h"

namespace enginetest {
SB_DEFINE_COMPONENT(Recorder);
}  // namespace enginetest
