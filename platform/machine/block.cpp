/*
 * Keeps a single hook for before_block to call; setting another replaces it, nullptr removes it.
 */
#include "platform/machine/block.h"

namespace machine {
namespace {
void (*block_hook)(bool waiting) = nullptr;
}

void set_block_hook(void (*fn)(bool waiting)) { block_hook = fn; }

void before_block(bool waiting) {
  if (block_hook) block_hook(waiting);
}

}  // namespace machine
