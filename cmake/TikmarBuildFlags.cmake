# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What every target of ours is built with, as interface targets: each target
# links tikmar_build_flags privately and so gets all of them, and nothing of
# this leaks into the third-party code we build against.

option(TIKMAR_WERROR "Treat compiler warnings as errors" OFF)
option(TIKMAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(tikmar_warnings INTERFACE)
target_compile_options(tikmar_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    $<$<BOOL:${TIKMAR_WERROR}>:-Werror>)

# Debian's hardening: fortified libc calls, stack protector, full RELRO with
# immediate binding. Position-independent executables come from the
# POSITION_INDEPENDENT_CODE default set at the top.
add_library(tikmar_hardening INTERFACE)
target_compile_options(tikmar_hardening INTERFACE -fstack-protector-strong)
target_compile_definitions(tikmar_hardening INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
target_link_options(tikmar_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)

add_library(tikmar_sanitizers INTERFACE)
if(TIKMAR_SANITIZE)
    target_compile_options(tikmar_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(tikmar_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

add_library(tikmar_build_flags INTERFACE)
target_link_libraries(tikmar_build_flags INTERFACE
    tikmar_warnings tikmar_hardening tikmar_sanitizers)
