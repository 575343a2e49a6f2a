# command line, script, dump and the headless driver
