// SPDX-License-Identifier: MIT
//
// Compiles the Qt headers every test reads, once, into the precompiled
// header the tests take (see CMakeLists.txt); it tests nothing itself.
int main()
{
    return 0;
}
