#pragma once
#include "platform/Engine.hpp"
