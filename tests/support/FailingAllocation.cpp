// SPDX-FileCopyrightText: 2026 Tikmar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FailingAllocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Puts the program's unaligned new and delete on top of malloc and free, with one flag that makes
// an allocation fail on demand. Every form of new here goes through Allocate, so whichever runs
// first after arming uses the failure up, even if the code under test did not ask for it.
bool FailNext = false;

void* Allocate(std::size_t size)
{
    if (FailNext) {
        // Cleared before the throw, so that code handling the exception can allocate again.
        FailNext = false;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for exhausted memory, while new must return a
    // real pointer even for size 0.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

void FailNextAllocation()
{
    FailNext = true;
}

bool CancelAllocationFailure()
{
    const bool armed = FailNext;
    FailNext = false;
    return armed;
}

// Every unaligned form, so that what one of them allocates the matching
// delete frees (the sanitizer checks the pairs).
void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    // The nothrow forms report failure as null; an exception leaving a noexcept function would end
    // the program.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept
{
    std::free(memory);
}
