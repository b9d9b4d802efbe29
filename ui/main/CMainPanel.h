#pragma once
// The main screen lives with the application shell.
#include "app/CMainPanel.h"
