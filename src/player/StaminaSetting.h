#pragma once
// What an action of the warrior costs: stamina taken when it starts, and how long it then holds
// the recharge back (0 or less holds nothing).

class StaminaSetting {
public:
    float staminaCost = 0;
    float staminaRechargeDelay = 0.5f;
};
