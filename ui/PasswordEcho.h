#pragma once

class QLineEdit;

// A box that shows "*" for every character typed, as the system's password
// boxes do, whatever the platform's own password character.
void showAsterisks(QLineEdit &box);
