// The host's entity-data services: entity data as chains of DXF groups (restype = group code),
// entity names, handles, registered applications and symbol tables.
#pragma once

#include "adsdef.h"

// The entity's data; null for an erased entity or a bad name. The caller releases the chain.
resbuf* acdbEntGet(const ads_name ent);
// The same with the xdata of the applications named by the RTSTR nodes of args (wildcards).
resbuf* acdbEntGetX(const ads_name ent, const resbuf* args);
// Changes the entity named by the chain's -1 group. RTNORM, or RTREJ when the host refuses it.
int acdbEntMod(const resbuf* ent);
// Makes an entity, a table record, or part of a block definition or complex entity.
int acdbEntMake(const resbuf* ent);
// As acdbEntMake, giving the new entity's name.
int acdbEntMakeX(const resbuf* ent, ads_name result);
// Erases an entity, or brings back an erased one.
int acdbEntDel(const ads_name ent);
// The entity after ent (the first of the drawing when ent is null), vertices and attributes
// included. RTERROR when there is none.
int acdbEntNext(const ads_name ent, ads_name result);
int acdbEntLast(ads_name result);
// Brings the entity's picture up to date (the headless host has nothing to redraw).
int acdbEntUpd(const ads_name ent);
// The entity of a handle.
int acdbHandEnt(const ACHAR* handle, ads_name entres);
// Registers an application for xdata: RTNORM, or RTERROR when it was registered already.
int acdbRegApp(const ACHAR* appname);
// The short form of the next record of a table ("LAYER", "BLOCK", "LTYPE", "STYLE", ...).
resbuf* acdbTblNext(const ACHAR* tblname, int rewind);
resbuf* acdbTblSearch(const ACHAR* tblname, const ACHAR* sym, int setnext);
// The entity name of a table record (for a block, its BLOCK entity).
int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result);

// The drawing's database, as the toolkit reaches it.
#include "dbapserv.h"
