/*
 * Ties each showcase component type to the name that scene files use for it. A new component needs
 * its header included above and its own line below before a scene can name it.
 */
#include "showcase/showcase_components.h"

#include "engine/assets/component_registry.h"
#include "showcase/billboard.h"
#include "showcase/can_pyramid.h"
#include "showcase/click_counter.h"
#include "showcase/figure_demo.h"
#include "showcase/language_toggle.h"
#include "showcase/model_gallery.h"
#include "showcase/model_view.h"
#include "showcase/render_texture_view.h"
#include "showcase/showcase_layout.h"
#include "showcase/spin.h"
#include "showcase/spin_slider.h"
#include "showcase/tap_impulse.h"
#include "showcase/tween_loop.h"

namespace showcase {

void RegisterShowcaseComponents(engine::ComponentRegistry& registry) {
  // The strings are what a scene writes as "type", for example "ModelView". Changing one breaks
  // the scenes that use it, whereas a C++ class can be renamed freely as long as its string stays.
  registry.Add<Billboard>("Billboard");
  registry.Add<CanPyramid>("CanPyramid");
  registry.Add<ClickCounter>("ClickCounter");
  registry.Add<FigureDemo>("FigureDemo");
  registry.Add<LanguageToggle>("LanguageToggle");
  registry.Add<ModelGallery>("ModelGallery");
  registry.Add<ModelView>("ModelView");
  registry.Add<RenderTextureView>("RenderTextureView");
  registry.Add<ShowcaseLayout>("ShowcaseLayout");
  registry.Add<Spin>("Spin");
  registry.Add<SpinSlider>("SpinSlider");
  registry.Add<TapImpulse>("TapImpulse");
  registry.Add<TweenLoop>("TweenLoop");
}

}  // namespace showcase
