/*
 * Stretches a sprite over the camera's view and centres it there; with no sprite or a zero size
 * the object stays as it was.
 */
#include "ui/FillCamera.hpp"

#include "platform/Engine.hpp"

void FillCamera::fit() {
    GameObject* o = gameObject();
    if (!o->sprite) return;
    Camera& cam = engine().camera();
    const float s = cam.orthographicSize;
    const float w = o->sprite->worldWidth, h = o->sprite->worldHeight;
    if (w <= 0 || h <= 0 || cam.pixelHeight <= 0) return;
    // At orthographic size 5 and 1600 by 800 pixels the view is 10 high and 20 wide.
    o->localScale.x = (2 * s / float(cam.pixelHeight) * float(cam.pixelWidth)) / w;
    o->localScale.y = 2 * s / h;
    o->localPosition = {cam.position.x, cam.position.y, 0};
}
