#pragma once

// Registers the groups feature's data source, repository, use cases and state holders.
void initGroups();
