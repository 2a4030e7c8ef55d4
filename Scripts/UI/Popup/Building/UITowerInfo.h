#pragma once
// What a tower panel of the building popup will show; the city has no towers to show yet.
struct UITowerInfo {};
