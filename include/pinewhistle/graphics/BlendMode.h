/// @enum pinewhistle::BlendMode
/// How a draw's pixels meet what is already drawn: the renderer state Renderer::SetBlendMode
/// chooses for every later draw of the renderer and of the TextRenderer on it (rectangles,
/// shapes, pictures, text, render targets). Each is SDL's mode of the same name:
/// - Alpha (the default): dst = src * srcA + dst * (1 - srcA), SDL_BLENDMODE_BLEND.
/// - PremultipliedAlpha: dst = src + dst * (1 - srcA), SDL_BLENDMODE_BLEND_PREMULTIPLIED, for
///   pictures whose colours were multiplied by their alpha already (a colour is taken as given).
/// - Additive: dst = src * srcA + dst, SDL_BLENDMODE_ADD (light, fire, glow).
/// - Multiply: dst = src * dst, SDL_BLENDMODE_MOD (shadows, tinting what is below; the source's
///   alpha is not used).
/// - None: dst = src, alpha included, SDL_BLENDMODE_NONE.
#pragma once

namespace pinewhistle {

enum class BlendMode { Alpha, PremultipliedAlpha, Additive, Multiply, None };

} // namespace pinewhistle
