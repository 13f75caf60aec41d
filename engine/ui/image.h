#pragma once

#include <array>

#include "engine/assets/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// Pictures shown by images are plain textures.
using Sprite = Texture2D;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<EnumName, 4> value{
      {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<EnumName, 5> value{
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}}};
};

// A picture, tinted by its colour. A filled image shows the part given by its fill amount, which
// always reads within 0..1: writes are clamped, and so is a value set from a scene file.
class Image final : public Graphic {
  SB_COMPONENT(Image, Graphic)
 public:
  SB_FIELD(Ref<Sprite>, sprite);
  // "type" names the component in scene files.
  SB_FIELD(ImageType, imageType) = ImageType::Simple;
  SB_FIELD(FillMethod, fillMethod) = FillMethod::Horizontal;
  // Which edge or corner the fill grows from, in the fill method's own numbering (0 = left,
  // bottom or the first corner).
  SB_FIELD(int32_t, fillOrigin) = 0;

  SB_METHOD(float, fillAmount)() const;
  SB_METHOD(void, SetFillAmount)(float amount);

 private:
  SB_FIELD(float, fillAmount_) = 1;
};

}  // namespace engine
