// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The test binary replaces the global operator new and delete with ones that
// can be told to fail: armed, the next allocation throws std::bad_alloc, once.
void FailNextAllocation();
// Disarms a failure that has not happened yet; true if it was still armed.
bool CancelAllocationFailure();
