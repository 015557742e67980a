// SPDX-License-Identifier: MIT
//
// Everything start-up does for the application before the form opens: its
// names, its icon and the user's regional settings. Shared with the
// yardstick that shows the form alone, so that both start alike.
#pragma once

void SetUpApplication();
