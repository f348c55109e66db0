// Precompiled for the test executables.
#pragma once
#include "widgets.h"
#include <QTemporaryDir>
#include <QTest>
