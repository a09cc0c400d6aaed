/*
 * Binds each canvas component type to the name it is registered under, in a single call on the
 * given registry.
 */
#include "engine/canvas/CanvasComponents.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SafeArea.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

// A new canvas component needs a line here as well as its header above. The strings are separate
// from the C++ type names, so renaming a class doesn't rename its entry, while changing a string
// breaks whatever looks the component up by the old one.
void RegisterCanvasComponents(ComponentRegistry& r) {
  r.Register<Canvas>("Canvas");
  r.Register<RectTransform>("RectTransform");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Mask>("Mask");
  r.Register<SafeArea>("SafeArea");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<ToggleGroup>("ToggleGroup");
  r.Register<Slider>("Slider");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Register<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace engine
