#pragma once

// Everything a behaviour needs to tween.
#include "engine/tween/ease.h"
#include "engine/tween/float_tween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
