/*
 * Defines the interface's virtual destructor, which the header only declares.
 */
#include "net/network_client.h"

NETWORK_CLIENT::~NETWORK_CLIENT() = default;
