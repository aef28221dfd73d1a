// Creation, motion, projection and drawing of one star. The random draws and their order are
// part of the picture: with the fixed clock whole runs repeat frame for frame.
#include "stars/star.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "stage/screen.h"

star star::createStar() {
    star s;
    s.x = RandomRange(-screenCentreX, screenCentreX);
    s.y = RandomRange(-screenCentreY, screenCentreY);
    s.z = 100;
    s.zv = RandomRange(0.5, 2);
    s.bo = starRecycling;
    return s;
}

star star::createStarBo(double x, double y, double z, double zv) {
    star s;
    s.x = x;
    s.y = y;
    s.z = z;
    s.zv = zv;
    s.bo = starOneShot;
    return s;
}

int32_t star::moveStar() {
    z -= zv;
    if (!starHasLeft(x, y, z)) {
        return bo;
    }
    if (bo == starRecycling) {
        // A recycled star may come back faster than a new one: up to 3, not 2.
        x = RandomRange(-screenCentreX, screenCentreX);
        y = RandomRange(-screenCentreY, screenCentreY);
        z = 100;
        zv = RandomRange(0.5, 3);
    } else {
        bo = starFinished;
    }
    return bo;
}

int32_t star::drawStar() const {
    if (bo >= starFinished) {
        return 0;
    }
    starPoint p = projectStar(x, y, z);
    int32_t c = starGrey(z, bo);
    SetColor(c, c, c);
    DrawRect(float(p.sx + screenCentreX), float(p.sy + screenCentreY), 3.0f, 3.0f);
    return 0;
}

starPoint projectStar(double x, double y, double z) {
    // Divide first, then scale: the order decides the last bit, and so the truncated pixel.
    return {int32_t(x / z * 100), int32_t(y / z * 100)};
}

bool starHasLeft(double x, double y, double z) {
    if (z < 1) {
        return true;
    }
    starPoint p = projectStar(x, y, z);
    return p.sx < -screenCentreX || p.sx >= screenWidth || p.sy < -screenCentreY || p.sy >= screenHeight;
}

int32_t starGrey(double z, int32_t bo) {
    double start = bo == starRecycling ? 100 : 400;
    return int32_t(255 * (start - z) / start);
}
