#pragma once

// Ends the role, and the managers that serve one role, when the main scene is left for good.
void removeRoleAndManagers();
