// Each item is one quad: a unit square stretched over its rectangle by the vertex shader.
// Texts are centred in their box vertically and placed by their alignment across.
#include "platform/gfx/desktop/UiRenderer.hpp"

#include <chrono>
#include <cmath>

#include "platform/gfx/Mat4.hpp"
#include "platform/gfx/desktop/Shaders.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

namespace {

// Rounds to the nearest window pixel, but never below 1, so a rectangle of no size still asks for
// a one-pixel texture: 10.4 at scale 1.5 gives 16, 0.2 gives 1. Drawing and preparing both take
// their sizes from here, so their cache lookups agree.
int pixels(float canvasLength, float scale) {
  return std::max(1, static_cast<int>(std::lround(canvasLength * scale)));
}

// Scales about the zoom centre: with x 100, width 100, centre 150 and zoom 2 the result starts at
// 150 - 50 * 2 = 50 and is 200 wide. Only the quad is zoomed; textures are still looked up at the
// unzoomed size.
Rect zoomedRect(Rect r, const UiItem& item) {
  if (item.zoom == 1) return r;
  Vec2 c = item.zoomCentre;
  return {c.x + (r.x - c.x) * item.zoom, c.y + (r.y - c.y) * item.zoom, r.width * item.zoom,
          r.height * item.zoom};
}

Mat4 canvasProjection() { return Mat4::orthographic(0, kCanvasWidth, 0, kCanvasHeight); }

}  // namespace

// Needs a current GL context, as the destructor does.
UiRenderer::UiRenderer(std::filesystem::path artDir)
    : textured_(shaders::kQuadVertex, shaders::kQuadFragment), sprites_(std::move(artDir)) {
  // Two triangles, (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1); every quad is drawn from these six
  // corners and differs only in its uniforms.
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenVertexArrays(1, &array_);
  glBindVertexArray(array_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &array_);
}

// Skips the switch when the program is already bound. This holds only while inUse_ matches GL's
// state, so code that calls a program's own use() has to update inUse_ as well.
void UiRenderer::use(GlProgram& program) {
  if (inUse_ == &program) return;
  program.use();
  inUse_ = &program;
}

// The first call can come in the middle of a draw, after begin() has skipped the missing program,
// so the projection is set here. Later frames get it from begin().
GlProgram& UiRenderer::plain() {
  if (!plain_) {
    plain_ = std::make_unique<GlProgram>(shaders::kQuadVertex, shaders::kPlainFragment);
    plain_->use();
    inUse_ = plain_.get();
    plain_->set("uProjection", canvasProjection());
  }
  return *plain_;
}

GlProgram& UiRenderer::presenting() {
  if (!present_)
    present_ = std::make_unique<GlProgram>(shaders::kQuadVertex, shaders::kPresentFragment);
  return *present_;
}

// `fill` cuts the quad and its texture alike: 0.25 of a 200 wide picture is a 50 wide quad showing
// the left quarter, not the whole picture squeezed.
void UiRenderer::quad(Rect rect, Color tint, const GlTexture* texture, float fill) {
  GlProgram& program = texture ? textured_ : plain();
  use(program);
  program.set("uRect", rect.x, rect.y, rect.width * fill, rect.height);
  // Surface rows run top first: the quad's bottom edge takes the texture's last row.
  program.set("uTexRect", 0, 1, fill, -1);
  program.set("uTint", tint);
  if (texture) {
    glBindTexture(GL_TEXTURE_2D, texture->id());
    // Pictures and texts are rasterised at the size they are shown: a drawn pixel is a texel,
    // and the nearest one is as good as a blend of four, and cheaper.
    bool exact = std::fabs(rect.width * fill * scale_ -
                           static_cast<float>(texture->width()) * fill) < 1.5f &&
                 std::fabs(rect.height * scale_ - static_cast<float>(texture->height())) < 1.5f;
    // A 100 wide box at scale 1.5 with a 150 texel texture matches exactly; zoomed by 1.1 it
    // covers 165 pixels and is blended. The filter belongs to the texture, which may be drawn at
    // another size next time, so it is set at each draw.
    GLint filter = exact ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

// Without a texture the item becomes a plain rectangle in its own colour; that counts as missing
// art only if a sprite was named. Writes to the placement that draw() has just pushed.
void UiRenderer::picture(const UiItem& item, float scale) {
  const GlTexture* texture = item.sprite.empty()
                                 ? nullptr
                                 : sprites_.picture(item.sprite, pixels(item.rect.width, scale),
                                                    pixels(item.rect.height, scale));
  placements_.back().missingPicture = !item.sprite.empty() && !texture;
  quad(zoomedRect(item.rect, item), item.color, texture, item.fill);
}

namespace {

// Light letters get a dark rim: they then read on the bright buttons and boards as well.
bool wantsHalo(const UiItem& item) {
  // White gives 1 and pure green 0.7152, so both get the rim; pure red gives 0.2126 and does not.
  return 0.2126f * item.color.r + 0.7152f * item.color.g + 0.0722f * item.color.b > 0.5f;
}

}  // namespace

// Returns nullptr and leaves `placed` untouched when there is no texture. The texture is measured
// in window pixels, so its size is divided by the scale to get canvas units.
const GlTexture* UiRenderer::placeText(const UiItem& item, float scale, Rect& placed) {
  const GlTexture* texture =
      texts_.text(item.text, pixels(item.fontSize, scale), pixels(item.rect.width, scale),
                  pixels(item.rect.height, scale), item.align, wantsHalo(item));
  if (!texture) return nullptr;
  float w = static_cast<float>(texture->width()) / scale;
  float h = static_cast<float>(texture->height()) / scale;
  // Centring is also the fallback for a text wider than its box, whatever its alignment: 120 in a
  // box of 100 sticks out by 10 on each side.
  float x = item.rect.x + (item.rect.width - w) * 0.5f;
  if (w <= item.rect.width && item.align == "left") x = item.rect.x;
  if (w <= item.rect.width && item.align == "right") x = item.rect.x + item.rect.width - w;
  float y = item.rect.y + (item.rect.height - h) * 0.5f;
  // Whole window pixels keep the glyphs sharp.
  x = std::round(x * scale) / scale;
  // At scale 1.5 a y of 10.5 is window pixel 15.75, which rounds to 16 and goes back to about
  // 10.67.
  y = std::round(y * scale) / scale;
  placed = {x, y, w, h};
  return texture;
}

void UiRenderer::text(const UiItem& item, float scale) {
  // Stays the item's rectangle if no texture comes back, so the placement is still meaningful.
  Rect placed = item.rect;
  const GlTexture* texture = placeText(item, scale, placed);
  placements_.back().drawn = placed;
  placements_.back().splitsWord =
      texture &&
      texts_.splitsWord(item.text, pixels(item.fontSize, scale), pixels(item.rect.width, scale),
                        pixels(item.rect.height, scale), item.align, wantsHalo(item));
  if (texture) quad(zoomedRect(placed, item), item.color, texture);
}

void UiRenderer::caret(const UiItem& item, float scale) {
  float typed =
      static_cast<float>(texts_.lineWidth(item.text, pixels(item.fontSize, scale))) / scale;
  Rect r = item.rect;
  r.x += typed + 2;
  quad(zoomedRect(r, item), item.color, nullptr);
}

// Programs not made yet are skipped, so the mask program must exist before this runs. Ends with
// textured_ bound and recorded in inUse_, and with the vertex array bound for the quads that
// follow.
void UiRenderer::begin(const CanvasFit& fit) {
  scale_ = fit.scale;
  Mat4 projection = canvasProjection();
  for (GlProgram* program : {plain_.get(), &textured_, mask_.get()}) {
    if (!program) continue;
    program->use();
    program->set("uProjection", projection);
  }
  if (mask_) {
    mask_->use();
    mask_->set("uTexture", 0);
  }
  textured_.use();
  textured_.set("uTexture", 0);
  inUse_ = &textured_;
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(array_);
}

// The arguments must stay the same as those in picture() and placeText(), or prepare() would ask
// about other textures than draw() uses.
bool UiRenderer::made(const UiItem& item, float scale) const {
  int w = pixels(item.rect.width, scale), h = pixels(item.rect.height, scale);
  switch (item.kind) {
    case UiItem::Kind::Picture: return item.sprite.empty() || sprites_.ready(item.sprite, w, h);
    case UiItem::Kind::Text:
      return texts_.ready(item.text, pixels(item.fontSize, scale), w, h, item.align,
                          wantsHalo(item));
    case UiItem::Kind::Caret: break;
  }
  return true;
}

// Called for its effect on the caches; the results are dropped. Carets never get here because
// made() is true for them, so what is not a picture is a text.
void UiRenderer::make(const UiItem& item, float scale) {
  if (item.kind == UiItem::Kind::Picture) {
    sprites_.picture(item.sprite, pixels(item.rect.width, scale), pixels(item.rect.height, scale));
  } else {
    Rect placed;
    placeText(item, scale, placed);
  }
}

UiRenderer::Prepared UiRenderer::prepare(const std::vector<UiItem>& items, const CanvasFit& fit,
                                         Clock::time_point until, bool atLeastOne) {
  Prepared prepared;
  for (const UiItem& item : items) {
    if (made(item, fit.scale)) continue;
    // The time is checked only before an item is made, so a slow one can overrun it. With the time
    // already past and `atLeastOne`, the first absent item is made and the second ends the call
    // with made = 1 and ready = false.
    if (Clock::now() >= until && !(atLeastOne && prepared.made == 0)) {
      prepared.ready = false;
      return prepared;
    }
    make(item, fit.scale);
    ++prepared.made;
  }
  return prepared;
}

void UiRenderer::draw(const std::vector<UiItem>& items, const CanvasFit& fit) {
  begin(fit);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: half-transparent over opaque
  // gives 0.5 + 1 * 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  placements_.clear();
  for (const UiItem& item : items) {
    // Pushed before the item is drawn, because picture() and text() fill in the last placement.
    // Items are painted in list order, later ones on top.
    placements_.push_back({item.rect, false});
    switch (item.kind) {
      case UiItem::Kind::Picture: picture(item, fit.scale); break;
      case UiItem::Kind::Text: text(item, fit.scale); break;
      case UiItem::Kind::Caret: caret(item, fit.scale); break;
    }
  }
  glBindVertexArray(0);
  texts_.endFrame();
}

void UiRenderer::present(const RenderTarget& picture, int x, int y) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A viewport of the picture's own size, filled by the unit square, gives one texel per window
  // pixel.
  glViewport(x, y, picture.width(), picture.height());
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  GlProgram& program = presenting();
  program.use();
  inUse_ = &program;
  program.set("uProjection", Mat4::orthographic(0, 1, 0, 1));
  program.set("uRect", 0.0f, 0.0f, 1.0f, 1.0f);
  program.set("uTexRect", 0.0f, 0.0f, 1.0f, 1.0f);  // GL's rows, bottom first, on both sides
  program.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture.colourTexture());
  glBindVertexArray(array_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void UiRenderer::drawTextMask(const std::vector<UiItem>& items, const CanvasFit& fit) {
  // Made before begin(), which gives it its projection and texture unit.
  if (!mask_) mask_ = std::make_unique<GlProgram>(shaders::kQuadVertex, shaders::kMaskFragment);
  begin(fit);
  glDisable(GL_BLEND);
  use(*mask_);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != UiItem::Kind::Text) continue;
    Rect placed;
    const GlTexture* texture = placeText(items[i], fit.scale, placed);
    if (!texture) continue;
    // Counts all items, not just texts, and starts at 1 so that 0 is no text's number. Item 299
    // has id 300, which is stored as the bytes 0, 1, 44.
    auto id = static_cast<uint32_t>(i + 1);
    mask_->set("uRect", placed.x, placed.y, placed.width, placed.height);
    mask_->set("uTexRect", 0, 1, 1, -1);
    mask_->set("uTint", Color{static_cast<float>(id >> 16 & 0xff) / 255,
                              static_cast<float>(id >> 8 & 0xff) / 255,
                              static_cast<float>(id & 0xff) / 255, 1});
    glBindTexture(GL_TEXTURE_2D, texture->id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  glBindVertexArray(0);
  glEnable(GL_BLEND);
}

}  // namespace varnok
