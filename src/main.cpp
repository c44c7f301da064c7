// Placeholder until the front ends are built.
#include <cstdio>

int main() {
  std::fputs("Braidwick: no front end yet\n", stderr);
  return 1;
}
