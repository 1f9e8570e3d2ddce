// Placeholder; replaced by the day arithmetic.
