// Where a day cell's label stands: under the day number, right of it, nowhere.
#pragma once

enum TCnCalStyle { csBottom, csRight, csNone };
