/*
 * Supplies the out-of-line component definition for RecordingHandler, whose methods are inline.
 */
#include "game/ads/recording_handler.h"

namespace silverback::testing {

SB_DEFINE_COMPONENT(RecordingHandler);

}  // namespace silverback::testing
