// Synthetic mouse and keyboard input of the session: it goes to whatever window
// is in front when it arrives.
#pragma once

namespace tavelon {

class Input {
 public:
  virtual ~Input() = default;
  virtual void move_cursor(int x, int y) = 0;
  // Left button down and up at the cursor, no pause between them.
  virtual void left_click() = 0;
  // Control down, the letter's key down and up, Control up. `letter` is 'a'..'z'.
  virtual void ctrl_chord(char letter) = 0;
  virtual void press_enter() = 0;
};

}  // namespace tavelon
