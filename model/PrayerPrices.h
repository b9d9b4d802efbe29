#pragma once
// The prices of one prayer draw and of ten, from the prayer table alone; the prayer page
// shows them and the server charges them. Ten cost nine tenths of ten single draws, as
// the server reckons it: the product in float, the discount in double.
constexpr int PRAY_TEN = 10;

unsigned short PrayOneDiamonds();
unsigned int PrayTenDiamonds();
