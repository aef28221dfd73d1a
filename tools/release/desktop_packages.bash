# What the Linux release programs may count on, as a minimal Debian has it: Mesa's OpenGL
# driver, an X server (Xvfb, which pulls in the X11 libraries) and the ALSA library.
desktop_packages=(libgl1-mesa-dri libgl1 libglx-mesa0 xvfb libasound2)
