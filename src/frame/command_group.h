// The module's command group KxR14ccc with its one command, Hello.
#pragma once

void addCommandGroup();
void removeCommandGroup();
