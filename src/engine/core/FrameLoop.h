#pragma once
// The order of one frame. Game code relies on it; World::Step implements it.
//
//  1. Subsystem::PollInput — this frame's touches, mouse and keys.
//  2. Start for every component enabled since the last frame (before its first Update).
//  3. Fixed steps (accumulated game time, fixedDeltaTime each, at most maxFixedStepsPerFrame):
//       FixedUpdate → Subsystem::PhysicsStep (Box2D step, then contacts: enter, stay, exit)
//       → routines waiting for the fixed step.
//  4. Update.
//  5. Routines whose waits are over (game or real time, conditions, next frame), then named
//     invokes that are due.
//  6. Subsystem::UpdateTweens.
//  7. Subsystem::UpdateAnimators (skeleton events and completion callbacks fire here).
//  8. LateUpdate (cameras).
//  9. Deferred destroys, then a requested scene change. A scene change restarts the fixed-step
//     phase (the time accumulated towards the next fixed step is dropped), so a scene's physics
//     is the same whichever scene came before it and however long that one ran.
// 10. Subsystem::Render.
//
// FixedUpdate, Update and LateUpdate go only to components whose type overrides them
// (Component::Hears), walking the objects that have such a component in world order: creation
// order of the objects, then the order of the components on each.
//
// While the world is paused (focus lost) only steps 1 and 10 run and no clock advances.
