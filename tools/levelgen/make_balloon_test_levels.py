#!/usr/bin/env python3
"""Writes the balloon hazard test levels data/Brevik/Level/Level_106 ... Level_111 (outside the
campaign; `--level 1-106` plays one): one room each, one hazard family each, built from the part
templates of data/Brevik/Parts and data/Brevik/Hazards. Their recorded plays are in screen pixels
of a 540x960 screen, seconds from placement; `levelcheck Brevik/Level/Level_106` replays them.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Brevik", "Level")
def px(x,y): return (round(270+64*x,1), round(480-64*y,1))
def drag(t0, a, b, steps=8, dt=0.05):
    out=["%.2f press %.1f %.1f"%(t0,*px(*a))]
    for i in range(1,steps+1):
        k=i/steps; p=(a[0]+(b[0]-a[0])*k, a[1]+(b[1]-a[1])*k)
        out.append("%.2f move %.1f %.1f"%(t0+dt*i,*px(*p)))
    out.append("%.2f release %.1f %.1f"%(t0+dt*steps+0.1,*px(*b)))
    return out
def tapAt(t,x,y): return "%.2f tap %.1f %.1f"%(t,*px(x,y))
def release_balloon(t): return tapAt(t,0,-3.23)
def base():
    return [
     {"name":"LevelManager","components":[{"type":"LevelManager","startPoint":[0,-3.3],"roomPosY":[0]}]},
     {"name":"Room0","template":"Brevik/Parts/Room"},
     {"name":"Floor","template":"Brevik/Parts/Floor","position":[0,-6.25]},
     {"name":"Ceiling","template":"Brevik/Parts/Ceiling"},
     {"name":"Checkpoint","template":"Brevik/Parts/Checkpoint","position":[0,-2.6]}]
def finish(top=2.6):
    return [
     {"name":"CallHelicopter","template":"Brevik/Parts/DoorActiveHelicopter","position":[0,top-0.8],
      "components":[{"type":"DoorActiveHelicopter","helicopter":"/Helicopter"}]},
     {"name":"Finish","template":"Brevik/Parts/DoorCompleteGame","position":[0,top]},
     {"name":"Helicopter","template":"Brevik/Parts/Helicopter","position":[0.3,top+1.0]}]
def plank(y, hand="Hand_R_L"):
    return [{"name":"Plank","template":"Brevik/Parts/DragBar","position":[0,y],
             "children":[{"name":"Bar","components":[{"type":"DragBar","tutorialObject":"/HandPlank"}]}]},
            {"name":"HandPlank","template":"Brevik/Parts/TutorialHand","position":[0,y],
             "components":[{"type":"TutorialObject","eTypeTutorial":hand}]}]
def write(n, children, sol, lose):
    json.dump({"name":"Level_%d"%n,"solution":"\n".join(sol)+"\n","losingPlay":"\n".join(lose)+"\n",
               "children":children},open(os.path.join(OUT, 'Level_%d.json' % n), 'w'),indent=1)

# 106 fliers and bats: a sleeping flier on the left, a plank over the shaft at its height.
# Slid left, the plank walls the flier in; slid right, the flier wakes and meets the balloon.
write(106, base()+plank(0.3)+[
 {"name":"Flier","template":"Brevik/Hazards/Flier","position":[-3.0,0.3],"components":[{"type":"EnemyFly","speed":3}]},
 {"name":"Bat","template":"Brevik/Hazards/Bat","position":[2.3,1.4],
  "components":[{"type":"BatEnemy","minXY":[1.8,0.9],"maxXY":[3.0,1.9]}]}]+finish(),
 drag(1.0,(0,0.3),(-1.8,0.3))+[release_balloon(2.0)],
 drag(1.0,(0,0.3),(1.8,0.3))+[release_balloon(2.0)])

# 107 shooters and bullets: a shooter on the right fires across the shaft; the plank slid
# right into the line of fire catches every shot.
Y=-0.95
write(107, base()+plank(Y, "Hand_L_R")+[
 {"name":"Shooter","template":"Brevik/Hazards/Shooter","position":[3.0,Y+1.45],
  "components":[{"type":"EnemyShoot","ID":0,"shootDelay":0.3}]}]+finish(),
 drag(1.0,(0,Y),(1.8,Y))+[release_balloon(2.0)],
 drag(1.0,(0,Y),(-1.8,Y))+[release_balloon(2.0)])

# 108 bombs and load balloons: a timed bomb beside the shaft will clear the spikes above it;
# wait for the blast. On the right a load balloon rises into a hanging bomb and drops its crate.
write(108, base()+[
 {"name":"Spikes","template":"Brevik/Parts/Spikes","position":[0,0.6],"rotation":180,"scale":[2.4,1]},
 {"name":"TimedBomb","template":"Brevik/Hazards/TimedBomb","position":[-1.9,-0.4]},
 {"name":"Load","template":"Brevik/Hazards/LoadBalloon","position":[2.5,-4.4]},
 {"name":"Bomb","template":"Brevik/Hazards/Bomb","position":[2.5,1.2]}]+finish(),
 [release_balloon(4.0)],
 [release_balloon(1.0)])

# 109 kit lasers: a fixed beam across the shaft, stopped by sliding the plank into it near the
# emitter; above, a timed beam to slip through while it is off.
Y=-0.6
write(109, base()+plank(Y)+[
 {"name":"Laser","template":"Brevik/Hazards/LaserEmitter","position":[-3.3,Y],"rotation":-90},
 {"name":"TimedLaser","template":"Brevik/Hazards/TimedLaser","position":[3.3,1.2],"rotation":90,
  "components":[{"type":"AutoLaser","time1":3,"time2":3}]}]+finish(2.8),
 drag(1.0,(0,Y),(-1.8,Y))+[release_balloon(2.0)],
 drag(1.0,(0,Y),(1.8,Y))+[release_balloon(2.0)])

# 110 arrows and bumpers: a fire arrow under a spike row; fire it before the balloon comes near
# (being near an arrow is deadly). A spiked bumper above bursts harmlessly at the balloon.
write(110, base()+[
 {"name":"Spikes","template":"Brevik/Parts/Spikes","position":[0,0.6],"rotation":180,"scale":[2.4,1]},
 {"name":"Arrow","template":"Brevik/Hazards/FireArrow","position":[0,-1.0],
  "components":[{"type":"Rocket","tutorialObject":"/HandArrow"}]},
 {"name":"HandArrow","template":"Brevik/Parts/TutorialHand","position":[0,-1.0],
  "components":[{"type":"TutorialObject","eTypeTutorial":"Hand_Click"}]},
 {"name":"Bumper","template":"Brevik/Hazards/Bumper","position":[0.2,1.6]}]+finish(3.0),
 [tapAt(1.0,0,-1.0), release_balloon(2.5)],
 [release_balloon(1.0)])

# 111 the balloon laser: the room's own laser humming across the shaft; the plank slid into its
# beam near the emitter stops it (it stops at items), slid the other way it leaves it on.
Y=-0.6
write(111, base()+plank(Y)+[
 {"name":"Laser","template":"Brevik/Parts/Laser","position":[-3.3,Y],
  "components":[{"type":"LaserBrevik","ID":0}]}]+finish(2.8),
 drag(1.0,(0,Y),(-1.8,Y))+[release_balloon(2.0)],
 drag(1.0,(0,Y),(1.8,Y))+[release_balloon(2.0)])
