#pragma once

// Where a form's top goes while one of its fields is edited: `liftedTop`, which moves the field clear
// of the on-screen keyboard, while that keyboard is up; 0 where the host draws none, so the form stays
// under the pointer that is about to click its next field.
float formTopForEditing(float liftedTop);
