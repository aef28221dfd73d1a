// The rest of the platform: initialisation, the millisecond clock, the frame loop, the
// keyboard and the random source.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <vector>

constexpr int KEY_ESCAPE = 27;

// Initialises video, audio and input. Called once before OpenGraphics.
void InitPlatform();

// Milliseconds since the platform started, wrapping at 2^32. In a browser it stands still
// while the page waits for the viewer to start the music and then follows the music's clock.
uint32_t ClockMs();
void SleepMs(uint32_t ms);

// The one frame of the video build's clock that a page asks to see alone (?frame=N), or -1
// for the intro as a viewer watches it. Asked beyond `lastFrame`, from which on every frame
// shows the same picture, it is `lastFrame`. The frame loop then runs the frames as fast as
// they draw up to that one and stops there. A native program is never asked: its build fixes
// its clock.
int StillFrameRequest(int lastFrame);

// Runs the steps in turn. Natively one after another, before it returns. In a browser each
// is a task of its own, begun once the graphics process has done the drawing the steps
// before it asked for: no step then waits for that, and the page is never held up for long
// while the intro starts. It returns at once there, and keeps the steps until they have run.
void RunSteps(std::vector<std::function<void()>> steps);

// Calls `frame` once per frame until it returns false. Natively a plain loop that returns
// when the frames end; in a browser every call is one animation frame, and the loop returns
// at once and keeps `frame` until then.
void RunFrameLoop(std::function<bool()> frame);

// Starts work that runs beside start-up, ready when the future is: natively on a thread of
// its own. A browser gives the page no threads, and there it is done at once: what takes long
// there, decoding the music, the browser does itself beside the page.
std::future<void> StartBeside(std::function<void()> work);

// Readies a file descriptor for the stream build's raw frames: binary where the system would
// translate line ends, a large pipe where the system grants one.
void PrepareFrameStream(int fd);

// Presses of the key since the previous query; key repeat does not count, and the counts
// are cleared when the window gains or loses focus.
int KeyHitCount(int key);

// A uniform real from min(lo, hi) to max(lo, hi), excluded: Park-Miller minimal standard
// (multiplier 48271, modulus 2^31 - 1) from state 4660, two steps per real.
double RandomRange(double lo, double hi);
uint32_t RandomState();
void SetRandomState(uint32_t state);
