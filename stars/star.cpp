// Creation, motion, projection and drawing of one star. The random draws and their order are
// part of the picture: with the fixed clock whole runs repeat frame for frame.
#include "stars/star.h"

#include "platform/graphics.h"
#include "platform/system.h"

star star::createStar() {
    star s;
    s.x = RandomRange(-512, 512);
    s.y = RandomRange(-288, 288);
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
        x = RandomRange(-512, 512);
        y = RandomRange(-288, 288);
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
    DrawRect(float(p.sx + 512), float(p.sy + 288), 3.0f, 3.0f);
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
    return p.sx < -512 || p.sx >= 1024 || p.sy < -288 || p.sy >= 576;
}

int32_t starGrey(double z, int32_t bo) {
    double start = bo == starRecycling ? 100 : 400;
    return int32_t(255 * (start - z) / start);
}
