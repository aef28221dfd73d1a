// What the browser side of the platform shares between its files: the page's choices, the
// viewer's start, the music and the keyboard's listeners. The page itself (index.html,
// page.js) makes the canvas, the audio context and the start gesture; these read them.
#pragma once

#include <cstdint>

// These are the page script's, written in JavaScript inside the files that use them.
extern "C" {

// Set by ?frame=N: the frame to show alone on the video build's fixed clock; -1 for the intro
// as a viewer watches it.
int pageStopFrame();
// Whether the viewer has tapped, clicked or pressed a key to start the intro.
bool viewerHasStarted();
// What the viewer has to start the intro with: a touch screen, a keyboard, or both.
bool viewerHasTouchScreen();
bool viewerHasKeyboard();
// Whether the page may go full screen: not in another page's frame that does not allow it.
bool pageCanGoFullscreen();
// Tells the page that the intro has started and its frames (the start screen first) begin,
// that the intro has ended, or that frame N is on the canvas.
void announceFramesBegin();
void announceIntroEnded();
void announceFrameShown(int frame);

// The music: true once the browser has decoded it (or given up, when the intro runs silent).
bool musicSettled();
void startMusic();
void stopMusic();
// Milliseconds since startMusic by the music's clock; by the page's own clock when silent.
double musicPositionMs();

}  // extern "C"

// A mark after the drawing asked for so far, and whether the graphics process has done all
// of it: asked without waiting (drawing_mark.cpp).
void markDrawingSoFar();
bool drawingSoFarDone();

void listenToKeys();
void forgetKeyHits();
void stopListening();

// The screen that asks the viewer to start, in the built-in font on black.
void drawStartScreen(double pageTimeMs);
