/*
 * Shows an RGB565 screen in a desktop window and turns SDL events into queued messages. Create
 * starts SDL, Open makes the window and renderer, and CreateDisplay, which needs that renderer,
 * adds the back buffer and texture and records the screen size. Frames go out through
 * PresentTexture, and ScreenPoint reverses its placement for the mouse. Pump hands events to
 * Translate and sleeps in WaitForInput only when none were pending.
 */
#include "platform/sdl/sdl_window_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <poll.h>

#include "platform/bitmap.h"
#include "platform/resources.h"
#include "platform/sdl/display_connection.h"
#include "platform/text_encoding.h"
#include "platform/window_scale.h"

namespace {

// The window's scale for the desktop the window opens on.
int ChooseScale(int32_t width, int32_t height) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, width, height};
  return WindowScale(width, height, usable.w, usable.h, std::getenv("VANTREL_SCALE"));
}

// The program's icon (resource "ICON" 1) on the window, for the task bar and the window switcher.
void SetProgramIcon(SDL_Window* window) {
  const Resource* resource = FindResource(nullptr, "ICON", 1);
  const std::optional<Bitmap> icon = resource ? DecodeBitmapWithAlpha(resource->bytes) : std::nullopt;
  if (!icon) return;
  // The surface borrows the bitmap's pixels without copying them, so icon has to outlive it. SDL
  // keeps its own copy of a window icon, which is why the surface can be freed straight after.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->rgb.data()), icon->width, icon->height,
                                         32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Letters map to their capitals whatever the Shift state: SDLK_c gives 'C', two places after 'A'.
// The result 0 means the key has no code, and Translate then posts no key message.
uint32_t KeyCodeFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<uint32_t>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<uint32_t>(key - SDLK_0);
  switch (key) {
    case SDLK_BACKSPACE:
      return kKeyBack;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyReturn;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_HOME:
      return kKeyHome;
    case SDLK_END:
      return kKeyEnd;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_DELETE:
      return kKeyDelete;
    case SDLK_F1:
      return kKeyApplication1;
    case SDLK_F2:
      return kKeyApplication2;
    case SDLK_F10:
      return kKeyF10;
    default:
      return 0;
  }
}

// Keys that also type a control character.
bool TypesControlCharacter(uint32_t code) {
  // SDL sends no text event for these keys, so Translate posts their character itself. Space is
  // left out because it does arrive as text.
  return code == kKeyBack || code == kKeyTab || code == kKeyReturn || code == kKeyEscape;
}

class SdlDisplay final : public Display {
 public:
  SdlDisplay(SdlWindowSystem& system, SDL_Texture* texture, SurfacePtr backBuffer)
      : system_(system), texture_(texture), backBuffer_(std::move(backBuffer)) {}
  // Destroying a renderer also frees its textures, so a display has to go before the window system
  // that made it.
  ~SdlDisplay() override { SDL_DestroyTexture(texture_); }

  bool BeginFrame() override { return true; }
  Surface* BackBuffer() override { return backBuffer_.get(); }
  void Present(int) override {
    // Drawing in the back buffer shows nothing until this upload, since the texture holds a copy
    // of its own.
    SDL_UpdateTexture(texture_, nullptr, backBuffer_->pixels, static_cast<int>(backBuffer_->pitch));
    system_.PresentTexture(texture_, backBuffer_->width, backBuffer_->height);
  }
  int32_t Width() const override { return backBuffer_->width; }
  int32_t Height() const override { return backBuffer_->height; }
  TimeSource& Time() override { return SystemTime(); }

 private:
  SdlWindowSystem& system_;
  SDL_Texture* texture_;
  SurfacePtr backBuffer_;
};

}  // namespace

std::unique_ptr<SdlWindowSystem> SdlWindowSystem::Create(std::string& error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program handles SIGINT and SIGTERM itself
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without X11 or Wayland the library settles for a window nobody can see; that is no display, unless the
  // user asked for such a driver on purpose.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
    error = "no X11 or Wayland display";
    // No object exists yet whose destructor would shut SDL down, so it is done here.
    SDL_Quit();
    return nullptr;
  }
  return std::unique_ptr<SdlWindowSystem>(new SdlWindowSystem);
}

SdlWindowSystem::~SdlWindowSystem() {
  // The renderer draws on the window and goes first; SDL itself goes last. Both pointers may be
  // null when Open failed or was not called.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlWindowSystem::Open(const std::string& title) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth_,
                             screenHeight_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  SetProgramIcon(window_);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // If no renderer with vertical sync can be had, software drawing still gives a usable window.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  // SDL reports typed text only while text input is on, and Translate gets its printable
  // characters from those events.
  SDL_StartTextInput();
  displayFd_ = DisplayConnectionFd(window_);
  return true;
}

std::unique_ptr<Display> SdlWindowSystem::CreateDisplay(int32_t width, int32_t height) {
  if (!renderer_) return nullptr;
  SurfacePtr backBuffer = CreateMemorySurface(width, height);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
  // Either one may have failed alone, so a texture that was made is released. The stored screen
  // size changes only after this check, which keeps ScreenPoint in step with the earlier display
  // on failure.
  if (!backBuffer || !texture) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  screenWidth_ = width;
  screenHeight_ = height;
  const int scale = ChooseScale(width, height);
  // The user can shrink the window down to the unscaled screen but not below. At scale 2 a 240 by
  // 320 screen opens at 480 by 640.
  SDL_SetWindowMinimumSize(window_, width, height);
  SDL_SetWindowSize(window_, width * scale, height * scale);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  return std::make_unique<SdlDisplay>(*this, texture, std::move(backBuffer));
}

void SdlWindowSystem::PresentTexture(SDL_Texture* texture, int32_t width, int32_t height) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  // The largest whole factor that fits both ways is used. An output of 1000 by 1000 and a screen
  // of 240 by 320 give min(4, 3) = 3, a picture of 720 by 960 placed at (140, 20). An output
  // smaller than the screen still gets factor 1, and the negative offsets crop both sides.
  const int scale = std::max(1, std::min(outputWidth / width, outputHeight / height));
  const SDL_Rect target = {(outputWidth - width * scale) / 2, (outputHeight - height * scale) / 2,
                           width * scale, height * scale};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // This paints the border round the picture black as well, which the copy below does not touch.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

intptr_t SdlWindowSystem::ScreenPoint(int windowX, int windowY) const {
  // The same whole-factor placement as PresentTexture, in window coordinates.
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const int scale = std::max(1, std::min(outputWidth / screenWidth_, outputHeight / screenHeight_));
  // Mouse positions come in window points, which on a high-density display are larger than output
  // pixels. With a window of 500 by 500 and an output of 1000 by 1000, a 240 by 320 screen has
  // factor 3 and origin (140, 20), so a click at (250, 250) is pixel (500, 500) and screen point
  // (120, 160).
  const double pixelsPerPoint = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1.0;
  const double left = (outputWidth - screenWidth_ * scale) / 2.0,
               top = (outputHeight - screenHeight_ * scale) / 2.0;
  // Rounding down matters left of the picture: one pixel outside at factor 3 is -0.33, which must
  // become -1, while a plain cast would give 0. Points in the border are not clamped, so they can
  // be negative or beyond the screen size.
  const auto x = static_cast<int32_t>(std::floor((windowX * pixelsPerPoint - left) / scale));
  const auto y = static_cast<int32_t>(std::floor((windowY * pixelsPerPoint - top) / scale));
  return PackWords(x, y);
}

void SdlWindowSystem::CapturePen(bool capture) {
  // Capture keeps mouse events coming while a drag is outside the window.
  SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void SdlWindowSystem::Raise() {
  if (!window_) return;
  // A minimised window has to be restored before raising it can show it.
  SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

void SdlWindowSystem::Pump(MessageQueue& queue, int waitMs) {
  SDL_Event event;
  bool translated = false;
  while (SDL_PollEvent(&event)) {
    Translate(event, queue);
    translated = true;
  }
  // Messages already posted should be handled without delay, so the wait is skipped. After a wait
  // the events are polled again, so whatever ended it is posted in this same call.
  if (translated || waitMs <= 0) return;
  WaitForInput(queue.Signal(), waitMs);
  while (SDL_PollEvent(&event)) Translate(event, queue);
}

void SdlWindowSystem::WaitForInput(WakeSignal& signal, int waitMs) {
  if (displayFd_ >= 0) {
    // Polling above read everything the display had sent, so its connection is quiet until more comes.
    pollfd sources[2] = {{displayFd_, POLLIN, 0}, {signal.Fd(), POLLIN, 0}};
    // Input, a signal, a timeout and an interrupted call all end the wait alike; Pump looks at the
    // events again in each case.
    poll(sources, 2, waitMs);
    return;
  }
  // Without a display connection to wait on: the library's own wait, cut short to look at the signal.
  constexpr int kStepMs = 10;
  // A wait of 25 ms runs in steps of 10, 10 and 5. The null event pointer leaves an arriving event
  // in SDL's queue for Pump to read.
  for (int waited = 0; waited < waitMs && !signal.Wait(0); waited += kStepMs) {
    if (SDL_WaitEventTimeout(nullptr, std::min(kStepMs, waitMs - waited))) return;
  }
}

void SdlWindowSystem::Translate(const SDL_Event& event, MessageQueue& queue) {
  switch (event.type) {
    case SDL_QUIT:
      queue.Post(kMsgClose);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          queue.Post(kMsgActivate, 1);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          queue.Post(kMsgActivate, 0);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        // A new size moves and rescales the picture, so the screen has to be presented again.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          queue.Post(kMsgPaint);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const intptr_t point = ScreenPoint(event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT) {
        // This flag lets the motion case below drop moves made without the left button.
        penDown_ = down;
        queue.Post(down ? kMsgPenDown : kMsgPenUp, down ? 1 : 0, point);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        queue.Post(down ? kMsgRightDown : kMsgRightUp, 0, point);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // A pen only moves while it touches the screen.
      if (penDown_) queue.Post(kMsgPenMove, 1, ScreenPoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0;
      int y = 0;
      // The wheel event's x and y are scroll amounts, so the pointer's place is asked for
      // separately.
      SDL_GetMouseState(&x, &y);
      const SDL_Keymod keys = SDL_GetModState();
      const uintptr_t held =
          ((keys & KMOD_SHIFT) ? kWheelShift : 0) | ((keys & KMOD_CTRL) ? kWheelControl : 0);
      // SDL marks reversed scrolling instead of undoing it; the sign is turned back here.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      // The notch count sits in the upper 16 bits of a 32-bit value as a signed word, with the
      // held keys below. One notch of -1 with no keys gives 0xFFFF0000; the 16-bit cast stops the
      // sign from spreading further up.
      if (notches != 0)
        queue.Post(kMsgWheel, static_cast<uintptr_t>(static_cast<uint16_t>(notches)) << 16 | held,
                   ScreenPoint(x, y));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const uint32_t code = KeyCodeFor(event.key.keysym.sym)) {
        const bool down = event.type == SDL_KEYDOWN;
        const uint16_t mods = event.key.keysym.mod;
        const intptr_t held = ((mods & KMOD_ALT) ? kKeyAlt : 0) | ((mods & KMOD_CTRL) ? kKeyControl : 0);
        queue.Post(down ? kMsgKeyDown : kMsgKeyUp, code, held);
        // The character follows its key-down message, and a release types nothing.
        if (down && TypesControlCharacter(code)) queue.Post(kMsgChar, code);
      }
      break;
    case SDL_TEXTINPUT:
      // A character outside the basic plane arrives as two messages, one for each half of its
      // surrogate pair.
      for (char16_t unit : Utf8ToUtf16(event.text.text)) queue.Post(kMsgChar, unit);
      break;
    default:
      break;
  }
}
