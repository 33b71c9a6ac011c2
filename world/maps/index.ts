// Maps: the catalogue, the file format, ground and water, the walk grid and the tables behind them.
export * from '../../model/maps/types';
export * from './catalogue';
export * from './artTables';
export * from './townThemes';
export * from './shopkeepers';
export * from './startMap';
export * from './doors';
export * from './ground';
export * from './walkGrid';
export * from './pixels';
