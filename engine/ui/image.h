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
  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Which edge or corner the fill grows from, in the fill method's own numbering (0 = left,
  // bottom or the first corner).
  int32_t fillOrigin = 0;

  void Fields(FieldVisitor& v) override;

  float fillAmount() const;
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
