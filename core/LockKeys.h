#pragma once

// The states of the Caps Lock, Num Lock and Scroll Lock keys, as the desktop
// knows them. Read through XKB on X11; elsewhere (offscreen, Wayland) they
// are unknown.
struct LockKeys
{
    bool known = false;
    bool caps = false;
    bool num = false;
    bool scroll = false;

    static LockKeys read();
};
