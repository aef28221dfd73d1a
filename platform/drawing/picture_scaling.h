// Shows a picture on the window's own framebuffer, at the window's size in pixels: every
// picture pixel covers the same area (picture_scaling.cpp says how).
#pragma once

// Compiles the pass's programs ahead of the first picture, which otherwise compiles them.
void warmUpPictureScaling();
// `texture` holds the picture, pictureWidth x pictureHeight, stored top row first, and its
// framebuffer object is bound for reading. Leaves the window's framebuffer bound for drawing;
// whatever other drawing state this changes it puts back.
void showPicture(unsigned texture, int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);
