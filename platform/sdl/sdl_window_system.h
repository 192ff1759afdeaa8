#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/window_system.h"

// The program window on the desktop: the screen is shown scaled by a whole factor, and mouse and
// keyboard events become the program's pen, key and character messages.
class SdlWindowSystem final : public WindowSystem {
 public:
  // Null (with the reason in `error`) when there is no video device to open.
  static std::unique_ptr<SdlWindowSystem> Create(std::string& error);
  ~SdlWindowSystem() override;

  bool Open(const std::string& title) override;
  std::unique_ptr<Display> CreateDisplay(int32_t width, int32_t height) override;
  void CapturePen(bool capture) override;
  void Raise() override;
  void Beep() override {}
  bool Interactive() const override { return true; }
  void Pump(MessageQueue& queue, int waitMs) override;
  void Wake() override;

  // Where the screen sits in the window: used to present frames and to map the mouse.
  void PresentTexture(SDL_Texture* texture, int32_t width, int32_t height);

 private:
  SdlWindowSystem() = default;
  void Translate(const SDL_Event& event, MessageQueue& queue);
  intptr_t ScreenPoint(int windowX, int windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint32_t wakeEvent_ = 0;
  int32_t screenWidth_ = 240;
  int32_t screenHeight_ = 320;
  bool penDown_ = false;
};
