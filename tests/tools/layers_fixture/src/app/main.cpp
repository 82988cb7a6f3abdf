/*
 * Includes the start-up wiring header, then exits at once with success.
 */
#include "app/Wiring.h"
int main() {
    return 0;
}
