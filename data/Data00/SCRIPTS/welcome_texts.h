/* Defines a welcome message as a string literal macro. */
#define WELCOME "Welcome to the mission"
